// Globals and functions for the symbol listing
var count = 0, name = "列表", empty
array items[3]
array log
变量 上限 = max(2, 3), 下限 = min(1,
0)

function add(a, b = 10, c = "!")
    var inside = a + b
    return inside + c
end

功能 记录(文本)
    push(log, 文本)
    count++
结束

function   spaced  ( x ,
    y = "p|q:r" )   // a header over two lines
    return x + y
end

功能 执行()
    记录(add(1))
    记录(add(1, 2, "?"))
    记录(spaced("a"))
    输出(join(log, " "), " ", count, " ", 上限, 下限, " ", len(items), typeof(empty))
结束
