# Warnings and floating-point discipline for every Kelmar target, linked PRIVATE.
option(KELMAR_WERROR "Turn warnings into errors (the dev and asan presets and CI do)" OFF)

add_library(kelmar_warnings INTERFACE)
target_compile_options(kelmar_warnings INTERFACE
  # -Wconversion guards the rounding points: a silent long double -> double
  # conversion would change results. Clang's -Wconversion also takes in
  # -Wsign-conversion, which GCC's does not for C++; element indices are int
  # by design, so both compilers check the same conversions.
  -Wall -Wextra -Wpedantic -Wconversion
  $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>
  $<$<BOOL:${KELMAR_WERROR}>:-Werror>
  # No fused multiply-add and no value-changing optimisations: results must
  # be the same bits at -O0 and -O2.
  -ffp-contract=off -fno-fast-math)
