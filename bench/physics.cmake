# Physics: one physics step of N aircraft (flight model, runtime and Bullet) against raw Bullet
# doing the same physics work for the same N bodies.
sky_bench(physics_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp
  DEPS sky_flight sky_physics sky_input PkgConfig::BULLET)
target_compile_options(physics_bench PRIVATE -Wno-missing-field-initializers)
