# Run as `cmake -DTEST_HOME=<folder> -P PrepareTestHome.cmake` before a test: gives the test an
# empty home with its data, config, cache and runtime folders (the runtime folder owner-only).
if(NOT TEST_HOME)
    message(FATAL_ERROR "TEST_HOME is not set")
endif()
file(REMOVE_RECURSE "${TEST_HOME}")
file(MAKE_DIRECTORY "${TEST_HOME}/data" "${TEST_HOME}/config" "${TEST_HOME}/cache"
    "${TEST_HOME}/zelvo")
file(MAKE_DIRECTORY "${TEST_HOME}/runtime")
file(CHMOD "${TEST_HOME}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
