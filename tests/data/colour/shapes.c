/* 表示テスト: Shift-JIS のコメント */
#include <stdio.h>
# ifdef DEBUG
#Pragma once
/* 複数行の
   コメント */ static int count = 0;
int sum(int *p, int n)
{
	int i, total = 0;
	for (i = 0; i < n && p != 0; i++) total += *p++ & 0xFF;
	total = total * 2 + sum(&count, 3.14 > 1 ? 12ab : 0x1F);
	puts("表"); /* the string does not end at its quote */
	puts("\\"); c = '\''; d = "あ\"";
	int 変数　= 1;
	return total　;
}
x = a ? b : c; /* 閉じない
ここはコメント
*/ y = 1; z = a.b;
w = 2; */ v = 3;
	page
#foo x # y
If wHILE IF
ｶﾀｶﾅ a/b a//b
