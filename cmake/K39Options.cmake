# Compiler settings shared by every target of the project.

# Warnings for our own code: k39_warnings(target)
function(k39_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The sound path must round exactly as written: no fused multiply-adds, no fast-math.
set(K39_STRICT_FP_FLAGS -ffp-contract=off -fno-fast-math)

if(K39_SANITIZE)
  add_compile_options(-fsanitize=${K39_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${K39_SANITIZE})
endif()

# The sound path's vector steps in plain C++ instead of SSE2 on x86 (the same bits; targets
# without SSE2 always use them).
option(K39_PORTABLE_KERNEL "Use the portable twin of the kernel's SSE2 code on x86 too" OFF)
