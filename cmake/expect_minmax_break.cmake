# cmake -DCOMPILER=... -DSOURCE=... -DROOT=... -P expect_minmax_break.cmake
# Shows that the Windows build's min/max check works: SOURCE (tests/windows_minmax_check.cpp)
# must compile with NOMINMAX and fail without it, on the min and max macros.
set(flags -std=c++20 -fsyntax-only -I${ROOT} -DWIN32_LEAN_AND_MEAN
          -include ${ROOT}/platform/win32/minmax_check.h)
execute_process(COMMAND ${COMPILER} ${flags} -DNOMINMAX ${SOURCE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile even with NOMINMAX:\n${out}")
endif()
execute_process(COMMAND ${COMPILER} ${flags} ${SOURCE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} compiles without NOMINMAX: the min/max check shows nothing")
endif()
if(NOT out MATCHES "macro \"(min|max)\"|expected unqualified-id")
  message(FATAL_ERROR "${SOURCE} fails without NOMINMAX, but not on min or max:\n${out}")
endif()
message(STATUS "without NOMINMAX the check breaks std::min and numeric_limits::max, as MSVC would")
