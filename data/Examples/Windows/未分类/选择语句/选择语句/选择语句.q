//选择语句: 按代码得到颜色的名称
function name(code)
    var text = "unknown"
    select(code)
        case "r"
            text = "red"
        case "g"
            text = "green"
        default
            text = "other"
    end
    return text
end

function main()
    print(name("r"), " ", name("g"), " ", name("x"))
end
