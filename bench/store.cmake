# Player data store: a set against a bare SQLite upsert, a get, and the worst single set.
sky_bench(store_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp DEPS sky_store PkgConfig::SQLITE3)
