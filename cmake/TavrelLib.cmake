# Warnings are errors with GCC, the developers' compiler. The CI build uses clang (one
# build serves the sanitizer tests and the fuzz targets), where a warning GCC does not
# know must not fail the run.
set(TAVREL_WARNINGS -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TAVREL_WARNINGS -Werror)
  # GCC 12's optimiser reports false overflows inside std::vector and std::string copies
  # (bug reports 105329, 105651, 106199); they stay warnings so optimised builds succeed.
  list(APPEND TAVREL_WARNINGS -Wno-error=stringop-overflow -Wno-error=stringop-overread
       -Wno-error=restrict -Wno-error=array-bounds)
endif()

# One static library per source folder; sources are picked up by glob so that
# adding a file never needs an edit here.
function(tavrel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// empty until the folder has its first source\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TAVREL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Warnings for our own executables.
function(tavrel_warnings target)
  target_compile_options(${target} PRIVATE ${TAVREL_WARNINGS})
endfunction()
