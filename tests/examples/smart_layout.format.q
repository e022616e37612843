// Cramped operators that smart layout spaces out


var a=1,b=2
if(a<b&&b!=0)
    a+=b*2
    print("a=",a,"  b=",b)
end

var text="x=1;y=2"   //  "=" inside a string stays
function f(p,q=3)
    return p-q
end
print(f(10),f(1,1),-a)
