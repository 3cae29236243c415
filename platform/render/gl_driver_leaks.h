// Leak checking with a GL driver. The driver keeps some allocations until
// exit, reachable from its own globals, but unloads itself when its context
// goes away; the leak check at exit then finds them unreachable, in an
// unknown module. Sanitizer builds keep the driver loaded until exit instead;
// other builds do nothing here.
#pragma once

namespace plat {

#if defined(__SANITIZE_ADDRESS__)
// Call with a GL context current, so the driver is loaded.
void keepGlDriverForLeakReports();
#else
inline void keepGlDriverForLeakReports() {}
#endif

}  // namespace plat
