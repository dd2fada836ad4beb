; ブートローダー
	org	0x7C00
start:	mov	ax, cs		; セグメント
	and	ax, 0FFh
	db	"表", 0
	db	'a\'', 0, "b\"
	dw	a&b, a&&b, a &1, a & b, x&=1
/*/ c */ nop
	jmp	$
#if DEBUG
msg:	db	ｶﾅ, "テスト"
x.y:
