sky_bench(frame_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp DEPS sky_runtime)
