"	// Every block kind inside every other, English and Chinese keywords mixed
function walk(limit)
var out = ""
for (var a = 0; a < limit; a++)
while (a < 2)
select (a)
case 0
if (limit > 2)
out = out + "z"
elseif (limit > 1)
out = out + "y"
else
out = out + "x"
end
default
遍历(变量 b = 0; b < 2; b++)
如果(b == 1)
选择(b)
条件 1
out = out + "o"
结束
否则
循环(假)
结束
结束
结束
end
跳出
end
out = out + a
end
return out
end

输出(walk(4))
print(walk(1))
