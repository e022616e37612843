// A shared object that is no run-time library: it has neither ocr nor
// findtext.
extern "C" __attribute__((visibility("default"))) int something_else() { return 1; }
