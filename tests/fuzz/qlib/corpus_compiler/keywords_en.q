// every keyword of the English set
var count = 0
array list[3]
function classify(x, y = "a|b:c")
    if(x > 10)
        return true
    elseif(x < 0)
        return false
    else
        count = count + 1
    end
    while(count < 5)
        count += 1
        if(count == 3)
            continue
        end
        break
    end
    for(var i = 0; i < 3; i++)
        list[i] = array(i, "if end")  // a string with keywords: while for
    end
    select(x)
        case 1
            return "one"
        default
            return "other"
    end
end
