//数组的长度
function main()
    var items = array("a", "b", "c")
    print("items: ", len(items))
end
