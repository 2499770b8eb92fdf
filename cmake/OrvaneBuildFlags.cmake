# Compiler flags shared by every target of ours: warnings and the sanitizer builds.

find_program(ORVANE_CCACHE ccache)
if(ORVANE_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${ORVANE_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVANE_CCACHE})
endif()

if(ORVANE_SANITIZE)
  string(REPLACE ";" "," _orvane_san "${ORVANE_SANITIZE}")
  add_compile_options(-fsanitize=${_orvane_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_orvane_san})
  if(ORVANE_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# Warnings apply to our own targets only (third-party headers come in as SYSTEM).
function(orvane_warnings target)
  # -Wnon-virtual-dtor is C++ only; the JPEG error guard is a C file.
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
  if(ORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
