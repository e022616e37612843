// if / elseif / else inside a function, with indentation that is all wrong
function grade(score)
if (score >= 90)
return "A"
      elseif (score >= 75)
 return "B"
	elseif(score >= 60)
		return "C"
        else
    return "F"
            end
end

function describe(n)

    if(n < 0)

        return "negative"

    end
  if (n == 0)
      return "zero"
  else
      if (n % 2 == 0)
      return "even"
      else
      return "odd"
      end
  end
end

print(grade(95), grade(80), grade(61), grade(12))
print(describe(-4), " ", describe(0), " ", describe(7), " ", describe(10))
