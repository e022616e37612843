//猜数字: 用二分法在1到100之间找到答案
function main()
    var answer = 37
    var low = 1
    var high = 100
    var tries = 0
    while(low <= high)
        var guess = (low + high) / 2
        tries++
        if(guess == answer)
            print("found ", guess, " in ", tries, " tries")
            break
        elseif(guess < answer)
            low = guess + 1
        else
            high = guess - 1
        end
    end
end
