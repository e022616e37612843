var 名字 = "值"
print(名字)
