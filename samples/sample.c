/* サンプル: Shift-JIS の C ソース */
#include <stdio.h>

#define MAX_COUNT 10

typedef struct {
	int x;
	int y;
} Point;

/* 合計を求める */
int sum(int n)
{
	int i, total = 0;
	for (i = 0; i < n; i++) {
		total += i;  // 加算
	}
	return total;
}

int main(void)
{
	printf("合計 = %d\n", sum(MAX_COUNT));
	return 0;
}
