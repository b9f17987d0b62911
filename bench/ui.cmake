# Interface: layout plus hit testing of a 500-widget tree per frame, against the 1/90 s frame budget.
sky_bench(ui_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp DEPS sky_ui sky_input)
