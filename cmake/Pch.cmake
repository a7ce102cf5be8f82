# Precompiled headers: the standard, JSON and fmt headers nearly every file includes are parsed
# once per build instead of once per file. Every module, test, tool and benchmark reuses one of
# two headers (tests add gtest). Compilers accept a reused header only with the same flags, so
# it is applied here, after all targets exist, to the targets that link our modules.
option(PINPATH_PCH "Use precompiled headers" ON)

set(PP_PCH_HEADERS
  <algorithm> <any> <array> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string>
  <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp> <spdlog/fmt/fmt.h>)

function(pp_pch_base name)
  cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_compile_options(${name} PRIVATE ${PINPATH_WARNINGS})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json spdlog::spdlog Threads::Threads ${P_LIBS})
  target_precompile_headers(${name} PRIVATE ${PP_PCH_HEADERS} ${P_HEADERS})
endfunction()

function(pp_apply_pch)
  if(NOT PINPATH_PCH)
    return()
  endif()
  pp_pch_base(pp_pch)
  if(PINPATH_BUILD_TESTS)
    find_package(GTest REQUIRED)
    pp_pch_base(pp_test_pch LIBS GTest::gtest HEADERS <gtest/gtest.h>)
  endif()
  # The fuzz harnesses are built with other flags and keep to plain headers.
  get_property(subdirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  list(FILTER subdirs EXCLUDE REGEX "/fuzz$")
  foreach(dir ${CMAKE_SOURCE_DIR} ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(NOT type MATCHES "OBJECT_LIBRARY|EXECUTABLE" OR t MATCHES "^pp_(test_)?pch$")
        continue()
      endif()
      # Only our code: a target that is a module or links one.
      if(NOT t MATCHES "^pp_" AND NOT "${libs}" MATCHES "(^|;)pp_")
        continue()
      endif()
      # With the headers included first, g++ 12 reports its known false "array bounds" warnings
      # from inlined std::string code (char_traits.h); the sanitizer build checks bounds for real.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${t} PRIVATE -Wno-array-bounds)
      endif()
      if("${libs}" MATCHES "GTest::")
        target_precompile_headers(${t} REUSE_FROM pp_test_pch)
      else()
        target_precompile_headers(${t} REUSE_FROM pp_pch)
      endif()
    endforeach()
  endforeach()
endfunction()
