var total = 0
array list[4]
function add(a, b = 2)
    return a + b
end
for(var i = 0; i < 4; i++)
    list[i] = add(i)
    if(i % 2 == 0)
        continue
    elseif(i > 2)
        break
    else
        total += i
    end
end
select(total)
    case 1, 3:
        print("odd", total)
    default
        print(join(list, ","))
end
var s = "a\tb"
while(len(s) < 10)
    s = s + substr("xyz", 1, 1)
end
print(s, sort(array(3, 1, 2)), -5 / 2, 7 % 3, 1.5 * 2, !true || false && 1)
