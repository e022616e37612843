//浮动窗口运行按钮执行的事件
function floatwinrun()
    messagebox("hello world", "QK")
end
