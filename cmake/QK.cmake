# Shared helpers for QK's targets.

# A program staged into the install folder.
function(qk_stage_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QK_STAGE_DIR})
endfunction()

# A GoogleTest program, registered test by test with ctest.
#   qk_test(NAME name SOURCES ... LIBS ... [GUI] [OWN_DISPLAY] [LABELS ...])
# OWN_DISPLAY programs run as one ctest entry (label own_display) through
# tests/support/own_display.sh, on an X server of their own.
# GUI tests bring their own main() (tests/gui harness) and need a display:
# each GUI program gets an X server of its own (tests/gui/xvfb.sh, started and
# ended as ctest fixtures), and its cases take turns on it, so keys and clicks
# sent through the server reach the case that sent them.
function(qk_test)
  cmake_parse_arguments(T "GUI;OWN_DISPLAY" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE qk_gui_harness ${T_LIBS} GTest::gtest GTest::gmock)
    list(APPEND T_LABELS gui)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    QK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QK_STAGE_DIR="${QK_STAGE_DIR}")
  set(props TIMEOUT 300)
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  # A program that reads the screen, moves the pointer or covers the screen
  # runs as one entry through a wrapper that gives it an X server of its own
  # for all its cases.
  if(T_OWN_DISPLAY)
    list(APPEND T_LABELS own_display)
    add_test(NAME ${T_NAME} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/own_display.sh $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300 LABELS "${T_LABELS}")
    return()
  endif()
  if(T_GUI)
    set(xdir ${CMAKE_BINARY_DIR}/xvfb/${T_NAME})
    add_test(NAME ${T_NAME}.x_server_start COMMAND ${CMAKE_SOURCE_DIR}/tests/gui/xvfb.sh start ${xdir})
    add_test(NAME ${T_NAME}.x_server_stop COMMAND ${CMAKE_SOURCE_DIR}/tests/gui/xvfb.sh stop ${xdir})
    set_tests_properties(${T_NAME}.x_server_start PROPERTIES FIXTURES_SETUP x_${T_NAME} LABELS gui)
    set_tests_properties(${T_NAME}.x_server_stop PROPERTIES FIXTURES_CLEANUP x_${T_NAME} LABELS gui)
    list(APPEND props FIXTURES_REQUIRED x_${T_NAME} RESOURCE_LOCK x_${T_NAME}
         ENVIRONMENT QK_TEST_DISPLAY_FILE=${xdir}/display)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${props})
endfunction()

# A fuzz target: LLVMFuzzerTestOneInput over a reader. Without QK_FUZZ it is
# linked to a replay driver; with it, to libFuzzer. Either way ctest only
# replays the saved corpus (libFuzzer with -runs=0 runs each file once and
# neither mutates nor writes anything), so a test run never changes the
# checkout; fuzzing itself is `make fuzz` (scripts/fuzz.sh), which finds the
# targets through these ctest entries.
#   qk_fuzz_target(NAME name SOURCES ... LIBS ... CORPUS dir)
function(qk_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  if(QK_FUZZ)
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    add_test(NAME fuzz_corpus.${F_NAME} COMMAND ${F_NAME} -runs=0 ${F_CORPUS})
    # Reports from inside dependencies we cannot fix are suppressed; any other
    # report fails the replay.
    set_tests_properties(fuzz_corpus.${F_NAME} PROPERTIES ENVIRONMENT
      "UBSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1")
  else()
    target_sources(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    add_test(NAME fuzz_corpus.${F_NAME} COMMAND ${F_NAME} ${F_CORPUS})
  endif()
  set_tests_properties(fuzz_corpus.${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
