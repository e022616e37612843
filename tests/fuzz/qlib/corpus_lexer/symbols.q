//开始
变量 线程ID
var a = 1, b = max(2, 3), c
array list[10]
// function notListed()
var s = "function alsoNot()"
功能 执行()
    变量 local = 1
    如果(local > 0)
        local = 2
    结束
结束
function add(x,
             y = "p|q:r")  // header over two lines
    var inner = 1
    return x + y
end

function 启动_热键()
end
