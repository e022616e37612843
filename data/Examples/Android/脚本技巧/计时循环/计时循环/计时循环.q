//循环里数到五, 每一步输出
function main()
    var n = 0
    while(n < 5)
        n++
        print("step ", n)
    end
end
