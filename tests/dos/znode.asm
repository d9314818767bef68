; ZNODE ROUNDS DIR: the module's game on another node of the board, reduced
; to its part of the lock protocol. Run in the module's directory; it finds
; the files through the directories of ZOLKVALS.CFG there. In each round it
; takes the lock of ZOLKPPL.DAT (its side name ZOLKPPL.DAX, made with DOS's
; "create new file", which fails while the name exists; it writes "DOS NODE"
; and the round into it, and finds that there again when it lets it go), appends a player
; record of its own (even rounds) or rewrites the one of the round before in
; place (odd rounds), counts the host's players in PLAYER.DAT and deletes
; the lock; then it reads 4THPARTY.DAT under its lock 4THPARTY.DAX the same
; way. Every second round of four it keeps the player lock for about one
; and a half seconds first, and pauses two seconds after it. It ends after ROUNDS rounds, or earlier when the
; file STOP is in DIR, and writes DIR\NODE.LOG:
;   R round A|W size players entries refusals refusals   a round done
;   HOLD round           it keeps the player lock now
;   WAIT file round      its "create new file" was refused: the lock is busy
; and faults: TORN (a file or record not whole), MISSING or DOUBLE (its own
; record not there once), CHANGED (the player file changed while it held the
; lock), TAKEN (its lock was not its own when it let it go), GAVEUP.
org 100h
    jmp start

BIG_MAX equ 20000
RECORD equ 130
HOST_RECORD equ 236
HOLD_TICKS equ 27
; Between rounds the node holds no lock, and after a round that kept it
; long, for longer than a second: a program that waits for the lock looks
; for it once a second and must find it free, not taken again by the next
; round (it would take it over after its third look).
PAUSE_TICKS equ 4
AFTER_HOLD_TICKS equ 40
GIVE_UP_TICKS equ 1100
MARK equ 12                 ; "DOS NODE" and the round in three digits
%include "dosio.inc"

start:
    call tail_word
    jc .usage
    call parse_dec
    mov [rounds],eax
    call tail_word
    jc .usage
    mov di,log_path
    call copy_str
    mov bx,n_log
    mov si,log_path
    mov di,log_path
    mov cx,80
    call dir_and_name
    call stop_beside_log
    ; A new log.
    mov dx,log_path
    xor cx,cx
    mov ah,3Ch
    int 21h
    jc .usage
    mov bx,ax
    mov ah,3Eh
    int 21h

    mov dx,cfg_name
    mov ax,3D00h
    int 21h
    jc .usage
    mov bx,ax
    mov dx,cfg
    mov cx,1112
    mov ah,3Fh
    int 21h
    mov ah,3Eh
    int 21h
    mov si,cfg+339
    mov bx,n_zolkppl
    mov di,p_dat
    call dir_and_name
    mov bx,n_zolklock
    mov di,p_lock
    call dir_and_name
    mov bx,n_fourth
    mov di,p_four
    call dir_and_name
    mov bx,n_fourthlock
    mov di,p_four_lock
    call dir_and_name
    mov si,cfg+259
    mov bx,n_player
    mov di,p_tarq
    call dir_and_name
    jmp rounds_loop
.usage:
    mov ax,4C01h
    int 21h

; STOP beside NODE.LOG: the log's path with its file name replaced.
stop_beside_log:
    mov si,log_path
    mov di,p_stop
    call copy_str
    sub di,8                ; "NODE.LOG"
    mov si,n_stop
    call copy_str
    ret

; Writes the report so far at the end of the log, and closes it again, so
; that the test sees each line as soon as it is written.
log_flush:
    pusha
    mov dx,log_path
    mov ax,3D01h
    int 21h
    jc .done
    mov bx,ax
    mov [out_handle],bx
    xor cx,cx
    xor dx,dx
    mov ax,4202h
    int 21h
    call flush_out
    mov ah,3Eh
    int 21h
.done:
    popa
    ret

; A log line: the word at SI and the round.
log_event:
    push eax
    call put_str
    call put_space
    mov eax,[round]
    call put_dec
    call put_crlf
    call log_flush
    pop eax
    ret

; A log line: the word at SI, the file name at DI and the round.
log_file_event:
    call put_str
    call put_space
    push si
    mov si,di
    call put_str
    pop si
    call put_space
    push eax
    mov eax,[round]
    call put_dec
    pop eax
    call put_crlf
    call log_flush
    ret

; Takes the lock at DX (its file's name at DI for the log): "create new file"
; until it is made; the lock then holds the node's mark. EAX: the refusals.
take_lock:
    push ebx
    push ecx
    xor ebx,ebx
.again:
    push bx
    xor cx,cx
    mov ah,5Bh
    int 21h
    pop bx
    jnc .made
    inc ebx
    cmp ebx,1
    jne .wait
    mov si,k_wait
    call log_file_event
.wait:
    cmp ebx,GIVE_UP_TICKS
    jae give_up
    mov cx,1
    call wait_ticks
    jmp .again
.made:
    push bx
    mov bx,ax
    push dx
    mov dx,mark
    mov cx,MARK
    mov ah,40h
    int 21h
    pop dx
    mov ah,3Eh
    int 21h
    pop bx
    mov eax,ebx
    pop ecx
    pop ebx
    ret

give_up:
    mov si,k_gaveup
    call log_event
    jmp quit_node

; Lets the lock at DX go, if it still holds the node's mark.
drop_lock:
    pusha
    mov ax,3D00h
    int 21h
    jc .taken
    mov bx,ax
    push dx
    mov dx,scratch
    mov cx,MARK
    mov ah,3Fh
    int 21h
    pop dx
    mov ah,3Eh
    int 21h
    mov si,scratch
    mov di,mark
    mov cx,MARK
    repe cmpsb
    jne .taken
    mov ah,41h
    int 21h
    popa
    ret
.taken:
    mov si,k_taken
    call log_event
    popa
    ret

; The lock's mark names the round: "DOS NODE 007".
mark_round:
    pushad
    mov eax,[round]
    mov ebx,10
    mov si,mark+MARK-1
    mov cx,3
.digit:
    xor edx,edx
    div ebx
    add dl,'0'
    mov [si],dl
    dec si
    loop .digit
    popad
    ret

; The size of the file at DX in EAX.
file_size:
    push bx
    push cx
    push dx
    mov ax,3D00h
    int 21h
    jc .none
    mov bx,ax
    xor cx,cx
    xor dx,dx
    mov ax,4202h
    int 21h
    shl edx,16
    mov dx,ax
    mov ah,3Eh
    int 21h
    mov eax,edx
    jmp .done
.none:
    xor eax,eax
.done:
    pop dx
    pop cx
    pop bx
    ret

; Fills rec with the node's record of round EAX, every byte after the name
; set to CL.
make_record:
    pushad
    mov di,rec
    push eax
    push cx
    xor al,al
    mov cx,RECORD
    rep stosb
    pop cx
    pop eax
    mov word [rec],7
    mov dword [rec+2],'NODE'
    mov ebx,10
    mov si,rec+8
    mov di,3
.digit:
    xor edx,edx
    div ebx
    add dl,'0'
    mov [si],dl
    dec si
    dec di
    jnz .digit
    mov di,rec+52
    mov al,cl
    mov cx,RECORD-52
    rep stosb
    popad
    ret

; Appends the record of this round.
append_record:
    mov eax,[round]
    mov cl,1
    call make_record
    mov dx,p_dat
    mov ax,3D02h
    int 21h
    jc .missing
    mov bx,ax
    xor cx,cx
    xor dx,dx
    mov ax,4202h
    int 21h
    mov dx,rec
    mov cx,RECORD
    mov ah,40h
    int 21h
    mov ah,3Eh
    int 21h
    ret
.missing:
    mov si,k_missing
    jmp log_event

; Finds the record of the round before, once and whole, and rewrites it in
; place with its bytes set to 2.
rewrite_record:
    mov eax,[round]
    dec eax
    mov cl,1
    call make_record
    mov dx,p_dat
    mov ax,3D02h
    int 21h
    jc append_record.missing
    mov bx,ax
    xor ebp,ebp             ; where the file is read
    xor edi,edi             ; records found
.next:
    mov dx,scan
    mov cx,RECORD
    mov ah,3Fh
    int 21h
    jc .scanned
    cmp ax,RECORD
    je .whole
    test ax,ax
    jz .scanned
    mov si,k_torn
    call log_event
    jmp .scanned
.whole:
    mov si,scan
    push di
    mov di,rec
    mov cx,9
    repe cmpsb
    pop di
    jne .on
    inc edi
    mov [found_at],ebp
    mov si,scan
    push di
    mov di,rec
    mov cx,RECORD
    repe cmpsb
    pop di
    je .on
    mov si,k_torn
    call log_event
.on:
    add ebp,RECORD
    jmp .next
.scanned:
    cmp edi,1
    je .rewrite
    mov si,k_missing
    jb .report
    mov si,k_double
.report:
    call log_event
    test edi,edi
    jz .close
.rewrite:
    mov eax,[round]
    dec eax
    mov cl,2
    call make_record
    mov dx,[found_at]
    mov cx,[found_at+2]
    mov ax,4200h
    int 21h
    mov dx,rec
    mov cx,RECORD
    mov ah,40h
    int 21h
.close:
    mov ah,3Eh
    int 21h
    ret

; The host's players: whole records of PLAYER.DAT, in EAX.
count_host_players:
    xor edi,edi
    mov dx,p_tarq
    mov ax,3D00h
    int 21h
    jc .done
    mov bx,ax
.next:
    mov dx,scan
    mov cx,HOST_RECORD
    mov ah,3Fh
    int 21h
    jc .close
    cmp ax,HOST_RECORD
    jne .close
    inc edi
    jmp .next
.close:
    mov ah,3Eh
    int 21h
.done:
    mov eax,edi
    ret

; The entries of 4THPARTY.DAT: its lines but the comments, two to an entry.
count_entries:
    xor edi,edi
    mov dx,p_four
    call read_text
    jc .done
.line:
    call next_line
    jc .done
    cmp word [line_buf],'//'
    je .line
    inc edi
    jmp .line
.done:
    mov eax,edi
    shr eax,1
    ret

rounds_loop:
    mov eax,[round]
    cmp eax,[rounds]
    jae finish
    mov dx,p_stop
    mov ax,3D00h
    int 21h
    jc .play
    mov bx,ax
    mov ah,3Eh
    int 21h
    jmp finish
.play:
    call mark_round
    mov dx,p_lock
    mov di,n_zolkppl
    call take_lock
    mov [player_waits],eax
    mov dx,p_dat
    call file_size
    mov [size_before],eax
    xor edx,edx
    mov ecx,RECORD
    div ecx
    test edx,edx
    jz .hold
    mov si,k_torn
    call log_event
.hold:
    mov eax,[round]
    and eax,3
    cmp eax,1
    jne .work
    mov si,k_hold
    call log_event
    mov cx,HOLD_TICKS
    call wait_ticks
.work:
    mov byte [action],'A'
    test byte [round],1
    jnz .rewrite
    call append_record
    add dword [size_before],RECORD
    jmp .worked
.rewrite:
    call rewrite_record
    mov byte [action],'W'
.worked:
    mov dx,p_dat
    call file_size
    mov [size_after],eax
    cmp eax,[size_before]
    je .same
    mov si,k_changed
    call log_event
.same:
    call count_host_players
    mov [host_players],eax
    mov dx,p_lock
    call drop_lock

    mov dx,p_four_lock
    mov di,n_fourth
    call take_lock
    mov [fourth_waits],eax
    call count_entries
    mov [entries],eax
    mov dx,p_four_lock
    call drop_lock

    mov si,k_round
    call put_str
    call put_space
    mov eax,[round]
    call put_dec
    call put_space
    mov al,[action]
    call put_char
    mov eax,[size_after]
    call put_space
    call put_dec
    mov eax,[host_players]
    call put_space
    call put_dec
    mov eax,[entries]
    call put_space
    call put_dec
    mov eax,[player_waits]
    call put_space
    call put_dec
    mov eax,[fourth_waits]
    call put_space
    call put_dec
    call put_crlf
    call log_flush
    mov cx,PAUSE_TICKS
    mov eax,[round]
    and eax,3
    cmp eax,1
    jne .pause
    mov cx,AFTER_HOLD_TICKS
.pause:
    call wait_ticks
    inc dword [round]
    jmp rounds_loop

finish:
    mov si,k_end
    call log_event
quit_node:
    mov ax,4C00h
    int 21h

section .data
tail_at     dw 81h
out_fill    dw 0
out_handle  dw 1
round       dd 0
mark        db 'DOS NODE 000'
cfg_name    db 'ZOLKVALS.CFG',0
n_log       db 'NODE.LOG',0
n_stop      db 'STOP',0
n_zolkppl   db 'ZOLKPPL.DAT',0
n_zolklock  db 'ZOLKPPL.DAX',0
n_fourth    db '4THPARTY.DAT',0
n_fourthlock db '4THPARTY.DAX',0
n_player    db 'PLAYER.DAT',0
k_round     db 'R',0
k_hold      db 'HOLD',0
k_wait      db 'WAIT',0
k_torn      db 'TORN',0
k_missing   db 'MISSING',0
k_double    db 'DOUBLE',0
k_changed   db 'CHANGED',0
k_taken     db 'TAKEN',0
k_gaveup    db 'GAVEUP',0
k_end       db 'END',0

section .bss
rounds      resd 1
size_before resd 1
size_after  resd 1
host_players resd 1
entries     resd 1
player_waits resd 1
fourth_waits resd 1
found_at    resd 1
action      resb 1
text_at     resw 1
text_end    resw 1
cfg         resb 1200
log_path    resb 200
p_stop      resb 200
p_dat       resb 200
p_lock      resb 200
p_four      resb 200
p_four_lock resb 200
p_tarq      resb 200
scratch     resb 16
rec         resb 256
scan        resb 256
line_buf    resb LINE_MAX+2
out_buf     resb 512
big_buf     resb BIG_MAX
