s = "•\"; /* open
*/ c = 0x1F; */
