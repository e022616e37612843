//把数组里的数加起来, 再找出最大的一个
function main()
    var nums = array(3, 9, 4, 7)
    var sum = 0
    var best = nums[0]
    for(var i = 0; i < 4; i++)
        sum = sum + nums[i]
        if(nums[i] > best)
            best = nums[i]
        end
    end
    print("sum: ", sum, " max: ", best)
end
