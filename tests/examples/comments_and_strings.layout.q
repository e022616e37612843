// Keywords inside comments and strings open and close nothing:
// if (x)
// function fake()
var s = "if (x) end"
var t = "结束 // 不是注释"
if(len(s) > 0)   // end
    print(s)
    print(t)
end   // closes the if above
var u = "如果(1)\t\"引号\"\\"
print(u)
function f() // a comment after the header
    return "function"
end
print(f())
//end
if(true)
    print("last")
end//