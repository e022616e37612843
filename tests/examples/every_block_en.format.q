// Every block kind nested, English keywords only; the if, while and end in comments are no code
function classify(limit)
    var out = ""
    for(var i = 0; i < limit; i++)
        // end 这一行是注释
        select(i)
            case 0
            if(limit > 3)
                out = out + "大"
            elseif(limit > 1)
                out = out + "中"
            else
                out = out + "小"
            end
            case 1
            var k = 0
            while(k < 2)
                k++
                if(k == 1) continue end
                    out = out + "环"
                end
                default
                out = out + "默" // if 这也是注释
            end
        end
        return out
    end
    
    print(classify(4))
    print(classify(1), "if end 在字符串里")
    