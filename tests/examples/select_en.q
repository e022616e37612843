// select with several values per case, a text case and a default
function name_of(day)
select (day)
case 1, 7:
return "weekend"
case 2, 3, 4, 5, 6
return "workday"
case "holiday"
return "day off"
default
return "unknown"
end
end

for (var d = 1; d <= 8; d += 3)
print(d, ": ", name_of(d))
end
print(name_of("holiday"), ", ", name_of(0))
