# The interface's screenshot test: the demo panel drawn offscreen by the real renderer, checked
# by pixels in known rectangles. Included by this folder's CMakeLists.txt.
sky_test(render_ui_screenshot_test LABEL render
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_demo_screenshot_test.cpp
  DEPS sky_ui sky_window sky_test_support_render)
target_compile_definitions(render_ui_screenshot_test PRIVATE SKY_RENDER_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}")
