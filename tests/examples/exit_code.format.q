// exit ends the program with its code; the entry function is not called
function main()
    print("main")
end
print("before")
if (true)
    exit(3)
end
print("after")
