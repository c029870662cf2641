# double callMisaligned(void* function, const double* arguments, int count)
# Calls a cdecl function with COUNT double arguments and the stack pointer 4 bytes off every 8- and
# 16-byte boundary, the worst alignment a 32-bit game may call with. The result stays in st(0).
    .text
    .globl _callMisaligned
_callMisaligned:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    pushl %ebx
    movl 8(%ebp), %eax
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    andl $-16, %esp
    subl $4, %esp
    shll $3, %ecx
    subl %ecx, %esp
    shrl $2, %ecx
    movl %esp, %edi
    cld
    rep movsl
    call *%eax
    leal -12(%ebp), %esp
    popl %ebx
    popl %edi
    popl %esi
    popl %ebp
    ret
