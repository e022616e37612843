if (a)

  x=-1
f( x ,y )
  
return -1

end
   