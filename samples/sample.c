/* サンプル: Shift-JIS の C ソース */
#include <stdio.h>
#include <string.h>

#define MAX_COUNT 10
#define SQUARE(x) ((x) * (x))
#define MESSAGE "合計を表示します"

typedef struct {
	int x;
	int y;
} Point;

enum Colour { RED, GREEN = 2, BLUE };

extern int verbose;

/* 合計を求める */
int sum(int n)
{
	int i, total = 0;
	for (i = 0; i < n; i++) {
		total += i;  // 加算
	}
	return total;
}

/*
 * 二点間の距離の二乗
 * （平方根は取らない）
 */
static long distance2(const Point *a, const Point *b)
{
	long dx = a->x - b->x;
	long dy = a->y - b->y;
	if (dx < 0 && dy < 0) {
		dx = -dx;
	}
	return SQUARE(dx) + SQUARE(dy);
}

int main(void)
{
	Point p = {3, 4}, q = {0, 0};
	char name[32] = "点Ｐ";

	printf("%s\n", MESSAGE);
	printf("合計 = %d\n", sum(MAX_COUNT));
	printf("%s までの距離 = %ld\n", name, distance2(&p, &q));
	if (verbose & 1) {
		printf("色 = %d\n", (int)BLUE);
	}
	return 0;
}
