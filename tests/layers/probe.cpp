// One include, named by the layer check that compiles this file against one module's include path
// (tests/layers/CMakeLists.txt).
#include SKY_PROBE_HEADER
