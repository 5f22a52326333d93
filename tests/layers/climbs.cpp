// A file of the text layer that includes a header of the page layer above
// it. It must not compile: the test that builds it passes on the compiler's
// refusal.
#include "page/sink.h"
