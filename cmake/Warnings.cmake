# Warnings and floating-point discipline for every Kelmar target, linked PRIVATE.
add_library(kelmar_warnings INTERFACE)
target_compile_options(kelmar_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  # No fused multiply-add and no value-changing optimisations: results must
  # be the same bits at -O0 and -O2.
  -ffp-contract=off -fno-fast-math)
