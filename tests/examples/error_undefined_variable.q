// A name used before any declaration: the compile stops at its line
var total = 0
function sum(list)
    for (var i = 0; i < len(list); i++)
        total += list[i]
    end
    return totl
end
print(sum(array(1, 2, 3)))
