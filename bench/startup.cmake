# The game's launch as a player meets it: peak memory of a headless demo and of offscreen
# gameplay, and the time from launch to the first menu frame (each run of the real executable).
sky_bench(startup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp DEPS)
target_compile_definitions(startup_bench PRIVATE SKYFARER_EXECUTABLE="$<TARGET_FILE:skyfarer>")
add_dependencies(startup_bench skyfarer)
