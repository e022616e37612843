//按钮窗口: 点击"计数"按钮,次数输出到输出窗口
var count = 0

function buttons_init()
    print("window opened")
end

function add_click()
    count = count + 1
    print("clicked ", count, " times")
end

function exit_click()
    exit()
end

//程序的入口: 生成的程序运行脚本,不显示设计的窗口
function main()
    print("按钮窗口程序已运行")
end
