// every keyword of the English set
变量 count = 0
数组 list[3]
功能 classify(x, y = "a|b:c")
    如果(x > 10)
        返回 真
    否则如果(x < 0)
        返回 假
    否则
        count = count + 1
    结束
    循环(count < 5)
        count += 1
        如果(count == 3)
            继续
        结束
        跳出
    结束
    遍历(变量 i = 0; i < 3; i++)
        list[i] = 数组(i, "if end")  // a string with keywords: while for
    结束
    选择(x)
        条件 1
            返回 "one"
        默认
            返回 "other"
    结束
结束
