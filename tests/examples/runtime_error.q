// Output first, then a division by zero stops the run
var values = array(4, 2, 0, 1)
for (var i = 0; i < len(values); i++)
print("100 / ", values[i], " = ", 100 / values[i])
end
print("never printed")
