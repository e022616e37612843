// libq_nimbra_win32.so is made of its static parts (see CMakeLists.txt); this
// file only gives the shared library a translation unit of its own.
