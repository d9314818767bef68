; ZRVIEW OUTFILE: what a DOS program of the board finds in the module's
; files, written to OUTFILE as text, one fact a line. Run in the module's
; directory. It reads the configuration record ZOLKVALS.CFG there, then
; through the directories the record names: the host's list 3RDPARTY.DAT
; (every line, and whether the program of the first entry's command line
; opens), the module's list 4THPARTY.DAT paired as the module's game pairs
; it, and the two player files record by record.
org 100h
    jmp start

BIG_MAX equ 30000
%include "dosio.inc"

start:
    call tail_word
    jc .usage
    mov dx,si
    xor cx,cx
    mov ah,3Ch
    int 21h
    jc .usage
    mov [out_handle],ax

    call read_config
    jc quit
    call host_list
    call fourth_list
    call module_players
    call host_players
    jmp quit
.usage:
    mov ax,4C01h
    int 21h

; "KEY path" and, when the file cannot be opened, " MISSING"; CF then.
; SI is the key, DX the path.
name_file:
    call put_str
    call put_space
    push si
    mov si,dx
    call put_str
    pop si
    ret

read_config:
    mov si,k_cfg
    mov dx,cfg_name
    call name_file
    mov ax,3D00h
    int 21h
    jc missing
    mov bx,ax
    mov dx,cfg
    mov cx,1200
    mov ah,3Fh
    int 21h
    jnc .read
    xor ax,ax
.read:
    mov [cfg_size],ax
    mov ah,3Eh
    int 21h
    call put_space
    movzx eax,word [cfg_size]
    call put_dec
    call put_crlf
    mov si,k_tarqsdir
    call put_str
    call put_space
    mov si,cfg+259
    mov cx,80
    call put_n
    call put_crlf
    mov si,k_zolksdir
    call put_str
    call put_space
    mov si,cfg+339
    mov cx,80
    call put_n
    call put_crlf
    mov si,k_flags
    call put_str
    movzx eax,byte [cfg+859]
    call put_space
    call put_dec
    movzx eax,byte [cfg+861]
    call put_space
    call put_dec
    movzx eax,word [cfg+863]
    call put_space
    call put_dec
    movzx eax,word [cfg+865]
    call put_space
    call put_dec
    call put_crlf
    clc
    ret

missing:
    push si
    mov si,k_missing
    call put_str
    call put_crlf
    pop si
    stc
    ret

host_list:
    mov di,path
    mov si,cfg+259
    mov bx,n_hostlist
    call dir_and_name
    mov si,k_hostlist
    mov dx,path
    call name_file
    call read_text
    jc missing
    call put_crlf
    mov byte [first],1
.line:
    call next_line
    jc .done
    mov si,k_host
    call put_str
    call put_space
    mov si,line_buf
    call put_str
    call put_crlf
    cmp byte [first],0
    je .line
    mov byte [first],0
    ; The first entry's program: its command line up to the first blank.
    mov di,program
    call copy_str
    mov di,program
.blank:
    cmp byte [di],0
    je .cut
    cmp byte [di],' '
    je .cut
    inc di
    jmp .blank
.cut:
    mov byte [di],0
    mov si,k_program
    mov dx,program
    call name_file
    mov ax,3D00h
    int 21h
    jc .no_program
    mov bx,ax
    mov ah,3Eh
    int 21h
    mov si,k_opened
    call put_str
    call put_crlf
    jmp .line
.no_program:
    call missing
    jmp .line
.done:
    clc
    ret

fourth_list:
    mov di,path
    mov si,cfg+339
    mov bx,n_fourth
    call dir_and_name
    mov si,k_fourthlist
    mov dx,path
    call name_file
    call read_text
    jc missing
    call put_crlf
    mov byte [pending],0
.line:
    call next_line
    jc .done
    cmp word [line_buf],'//'
    je .line
    cmp byte [pending],0
    jne .name
    mov si,line_buf
    mov di,entry_path
    call copy_str
    mov byte [pending],1
    jmp .line
.name:
    call put_entry
    mov si,line_buf
    call put_str
    call put_crlf
    mov byte [pending],0
    jmp .line
.done:
    cmp byte [pending],0
    je .end
    call put_entry
    call put_crlf
.end:
    clc
    ret

; "FOURTH path|" of the pending entry.
put_entry:
    mov si,k_fourth
    call put_str
    call put_space
    mov si,entry_path
    call put_str
    mov al,'|'
    call put_char
    ret

; Opens the player file at DX, after its line; BX the handle, CF when missing.
open_players:
    call name_file
    mov ax,3D00h
    int 21h
    jc missing
    mov bx,ax
    call put_crlf
    mov dword [count],0
    clc
    ret

; Reads CX bytes of the file BX into rec; CF unless they were all there.
read_record:
    push cx
    mov dx,rec
    mov ah,3Fh
    int 21h
    pop cx
    jc .short
    cmp ax,cx
    jne .short
    clc
    ret
.short:
    stc
    ret

; Appends the text at SI of length AX (clamped to 0..CX) as it stands.
put_counted:
    test ax,ax
    jns .positive
    xor ax,ax
.positive:
    cmp ax,cx
    jbe .fits
    mov ax,cx
.fits:
    mov cx,ax
    call put_n
    ret

module_players:
    mov di,path
    mov si,cfg+339
    mov bx,n_zolkppl
    call dir_and_name
    mov si,k_zolkppl
    mov dx,path
    call open_players
    jc .end
.record:
    mov cx,130
    call read_record
    jc .done
    mov si,k_zolk
    call put_str
    call put_space
    mov eax,[count]
    call put_dec
    call put_space
    mov ax,[rec]
    mov si,rec+2
    mov cx,50
    call put_counted
    call put_space
    mov si,rec+52
    mov cx,130-52
.hex:
    lodsb
    call put_hex
    loop .hex
    call put_crlf
    inc dword [count]
    jmp .record
.done:
    mov ah,3Eh
    int 21h
.end:
    ret

host_players:
    mov di,path
    mov si,cfg+259
    mov bx,n_player
    call dir_and_name
    mov si,k_players
    mov dx,path
    call open_players
    jc .end
.record:
    mov cx,236
    call read_record
    jc .done
    mov si,k_tarq
    call put_str
    call put_space
    mov eax,[count]
    call put_dec
    call put_space
    movzx ax,byte [rec]
    mov si,rec+1
    mov cx,20
    call put_counted
    mov al,'|'
    call put_char
    movzx ax,byte [rec+21]
    mov si,rec+22
    mov cx,50
    call put_counted
    call put_crlf
    inc dword [count]
    jmp .record
.done:
    mov ah,3Eh
    int 21h
.end:
    ret

section .data
tail_at     dw 81h
out_fill    dw 0
out_handle  dw 1
cfg_name    db 'ZOLKVALS.CFG',0
n_hostlist  db '3RDPARTY.DAT',0
n_fourth    db '4THPARTY.DAT',0
n_zolkppl   db 'ZOLKPPL.DAT',0
n_player    db 'PLAYER.DAT',0
k_cfg       db 'CFG',0
k_tarqsdir  db 'TARQSDIR',0
k_zolksdir  db 'ZOLKSDIR',0
k_flags     db 'FLAGS',0
k_hostlist  db 'HOSTLIST',0
k_host      db 'HOST',0
k_program   db 'PROGRAM',0
k_opened    db ' OPENED',0
k_missing   db ' MISSING',0
k_fourthlist db 'FOURTHLIST',0
k_fourth    db 'FOURTH',0
k_zolkppl   db 'ZOLKPPL',0
k_zolk      db 'ZOLK',0
k_players   db 'PLAYERS',0
k_tarq      db 'TARQ',0

section .bss
cfg_size    resw 1
first       resb 1
pending     resb 1
count       resd 1
text_at     resw 1
text_end    resw 1
cfg         resb 1200
path        resb 200
program     resb LINE_MAX+2
entry_path  resb LINE_MAX+2
line_buf    resb LINE_MAX+2
rec         resb 256
out_buf     resb 512
big_buf     resb BIG_MAX
