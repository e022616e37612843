# Shared helpers for QK's targets.

# A program staged into the install folder.
function(qk_stage_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QK_STAGE_DIR})
endfunction()

# A GoogleTest program, registered test by test with ctest.
#   qk_test(NAME name SOURCES ... LIBS ... [GUI] [LABELS ...])
# GUI tests bring their own main() (tests/gui harness) and need a display.
function(qk_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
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
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${props})
endfunction()

# A fuzz target: LLVMFuzzerTestOneInput over a reader. Without QK_FUZZ it is
# linked to a replay driver and ctest runs every file of its corpus through it.
#   qk_fuzz_target(NAME name SOURCES ... LIBS ... CORPUS dir)
function(qk_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  if(QK_FUZZ)
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    target_sources(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  endif()
  add_test(NAME fuzz_corpus.${F_NAME} COMMAND ${F_NAME} ${F_CORPUS})
  set_tests_properties(fuzz_corpus.${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
