// while and for, nested, with break and continue
var total = 0
var i = 0
while (i < 10)
i++
if (i % 3 == 0)
continue
end
    for (var j = 0; j < i; j++)
      if (j > 2)
          break
      end
      total += j
    end
end
print("total = ", total)

var line = ""
for(var k = 5; k > 0; k--)
        line = line + k
end
print(line)
