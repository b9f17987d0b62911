# The busiest gameplay view (town, opponents, particles, HUD) offscreen at 1280x720: a whole game
# frame's CPU side against the 1/90 s frame budget.
sky_bench(busiest_view_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/busiest_view_bench.cpp DEPS sky_content sky_store sky_window)
