int main(void)
{
	/* “ú–{ */
	return 0; // x
}
