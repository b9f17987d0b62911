# Headless simulation speed of a whole learner level in the real gameplay scene.
sky_bench(level_sim_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/level_sim_bench.cpp DEPS sky_content sky_store sky_window sky_services)
