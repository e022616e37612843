//模拟点击屏幕十次并数出偶数次
function main()
    var even = 0
    for(var i = 1; i <= 10; i++)
        if(i % 2 == 0)
            even++
        end
    end
    print("even clicks: ", even)
end
