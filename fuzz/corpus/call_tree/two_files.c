	int rec(int n)
{
	return rec(n - 1) + aa(1);
}
int main(void)
{
	rec(3); aaa (2); /* x( */
}
ÿstatic int aa(int a) {
	printf("(%d)", a);
}
