# Every build computes with IEEE doubles. GCC's default for 32-bit x86 is x87
# arithmetic, which keeps intermediate results in 80 bits: two distances that are
# equal as doubles can then compare unequal, and the i686 build would place other
# dimensions than the others (the filter's ties). SSE2 is also what MSVC uses for
# x86 by default (/arch:SSE2), so an MSVC build needs nothing here. WebAssembly's
# doubles are IEEE ones by definition; emscripten's platform calls itself x86 all the same.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$"
   AND NOT EMSCRIPTEN)
    add_compile_options(-msse2 -mfpmath=sse)
endif()

# om_same_float_bits(<target>): no multiply-add contracted into one rounding (FMA), which
# some targets would do and others not: the same source then gives the same bits.
function(om_same_float_bits target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -ffp-contract=off)
    endif()
endfunction()
