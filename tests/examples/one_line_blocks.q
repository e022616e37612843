// A block opened and closed on one line, and statements joined with ";"
var x = 1
if (x) print("one line") end
var y = 2; print("y = ", y)
while (x < 3) x++ end
print("x = ", x)
if (y == 2)
print("after the one-liners")
end
