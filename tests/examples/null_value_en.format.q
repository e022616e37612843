// null: the empty value, as a variable holds it before any assignment
var cache = null

function lookup(key)
    if (key == "one")
        return 1
    end
    return null
end

function describe(v)
    select (v)
        case null
        return "nothing"
        default
        return "value " + v
    end
end

var unset
print(unset == null, ", ", typeof(cache), ", [", cache, "]")
print(describe(lookup("one")), ", ", describe(lookup("two")))
if (!null)
    print("null counts as false")
end
cache = array(1, null, 3)
cache[0] = null
print(cache, " ", len(cache))
