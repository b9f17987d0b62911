# The interface's screenshot test: the demo panel drawn offscreen by the real renderer, checked
# by pixels in known rectangles. Included by this folder's CMakeLists.txt.
sky_test(render_ui_screenshot_test LABEL render
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_demo_screenshot_test.cpp
  DEPS sky_ui sky_window sky_test_support_render)
target_compile_definitions(render_ui_screenshot_test PRIVATE SKY_RENDER_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}")
# The GL driver (Mesa through EGL) leaves a few allocations behind at exit that the leak checker
# reports from an unloaded module; every other sanitizer check still runs, and the interface code
# this test draws is leak-checked by the headless interface tests.
set_property(TEST render_ui_screenshot_test APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
